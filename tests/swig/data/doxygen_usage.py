# [usage]
total = doc.add(1, 2)
# [usage]
print(total)
